/*
 * Lends shared segments to images and keeps at most one spare for the next grab. Take hands out a
 * segment, Wrap ties it to an image, and the image's cleanup brings it back through Return, on
 * whatever thread that happens. After Close, returning segments are only abandoned.
 */
#include "platform/x11/SegmentPool.h"

namespace platform::x11 {

namespace {
struct Lease {
    std::weak_ptr<SegmentPool> pool;
    std::unique_ptr<SharedSegment> segment;
};

void EndLease(void* info) {
    std::unique_ptr<Lease> lease(static_cast<Lease*>(info));
    if (auto pool = lease->pool.lock())
        pool->Return(std::move(lease->segment));
    else
        lease->segment->Abandon(); // the pool and its connection are gone: only unmap
}
} // namespace

std::unique_ptr<SharedSegment> SegmentPool::Take(std::size_t size) {
    std::unique_ptr<SharedSegment> segment;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return nullptr;
        // Moved out under the lock, so two grabs at once never share a segment.
        segment = std::move(spare_);
    }
    if (!segment)
        segment = std::make_unique<SharedSegment>(connection_);
    if (!segment->Reserve(size))
        return nullptr;
    return segment;
}

void SegmentPool::Prepare(std::size_t size) {
    std::lock_guard lock(mutex_);
    if (closed_ || (spare_ && spare_->Size() >= size))
        return;
    auto segment = std::make_unique<SharedSegment>(connection_);
    if (segment->Map(size))
        spare_ = std::move(segment); // a smaller spare detaches as it goes
}

void SegmentPool::Return(std::unique_ptr<SharedSegment> segment) {
    // Copied under the lock but called after it is released, so the callback may use the pool
    // itself.
    std::function<void()> onReturn;
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            segment->Abandon();
            return;
        }
        onReturn = onReturn_;
        // Keep the larger one: a full-desktop grab then never needs a new segment. The surplus
        // one detaches as it goes.
        if (!spare_ || spare_->Size() < segment->Size())
            spare_ = std::move(segment);
    }
    if (onReturn)
        onReturn();
}

void SegmentPool::ReleaseSpare() {
    // Declared before the lock and so destroyed after it: the segment is let go with the mutex
    // already free.
    std::unique_ptr<SharedSegment> spare;
    std::lock_guard lock(mutex_);
    spare = std::move(spare_);
}

std::size_t SegmentPool::SpareBytes() {
    std::lock_guard lock(mutex_);
    return spare_ ? spare_->Size() : 0;
}

void SegmentPool::SetOnReturn(std::function<void()> onReturn) {
    std::lock_guard lock(mutex_);
    onReturn_ = std::move(onReturn);
}

void SegmentPool::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    if (spare_)
        spare_->Abandon();
    spare_.reset();
}

QImage SegmentPool::Wrap(std::unique_ptr<SharedSegment> segment, QSize size, qsizetype bytesPerLine,
                         QImage::Format format) {
    // Must be read before the segment moves into the lease.
    std::uint8_t* data = segment->Data();
    auto* lease = new Lease{weak_from_this(), std::move(segment)};
    QImage image(data, size.width(), size.height(), bytesPerLine, format, &EndLease, lease);
    // A null image never runs its cleanup function, so the lease is ended by hand.
    if (image.isNull())
        EndLease(lease);
    return image;
}

} // namespace platform::x11
